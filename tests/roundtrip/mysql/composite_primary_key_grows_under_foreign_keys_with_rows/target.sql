CREATE TABLE warehouse (
  id INT NOT NULL,
  site CHAR(3) NOT NULL,
  name VARCHAR(40),
  PRIMARY KEY (id)
) ENGINE=InnoDB;
CREATE TABLE bin (
  warehouse_id INT NOT NULL,
  bin_no INT NOT NULL,
  site CHAR(3) NOT NULL,
  PRIMARY KEY (warehouse_id, bin_no),
  CONSTRAINT fk_bin_wh FOREIGN KEY (warehouse_id) REFERENCES warehouse (id) ON DELETE CASCADE
) ENGINE=InnoDB;
CREATE TABLE pick (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  warehouse_id INT NOT NULL,
  bin_no INT NOT NULL,
  CONSTRAINT fk_pick_bin FOREIGN KEY (warehouse_id, bin_no) REFERENCES bin (warehouse_id, bin_no)
) ENGINE=InnoDB;
INSERT INTO warehouse VALUES (1, 'OSL', 'Oslo'), (2, 'BER', 'Berlin');
INSERT INTO bin VALUES (1, 1, 'OSL'), (1, 2, 'OSL'), (2, 1, 'BER');
INSERT INTO pick (warehouse_id, bin_no) VALUES (1, 2), (2, 1);
