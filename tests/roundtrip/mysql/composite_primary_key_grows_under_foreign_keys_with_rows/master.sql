CREATE TABLE warehouse (
  id INT NOT NULL,
  site CHAR(3) NOT NULL,
  name VARCHAR(40),
  PRIMARY KEY (site, id),
  UNIQUE KEY uq_id (id)
) ENGINE=InnoDB;
CREATE TABLE bin (
  site CHAR(3) NOT NULL,
  warehouse_id INT NOT NULL,
  bin_no INT NOT NULL,
  PRIMARY KEY (site, warehouse_id, bin_no),
  KEY ix_wh_bin (warehouse_id, bin_no),
  CONSTRAINT fk_bin_wh FOREIGN KEY (site, warehouse_id) REFERENCES warehouse (site, id) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB;
CREATE TABLE pick (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  warehouse_id INT NOT NULL,
  bin_no INT NOT NULL,
  CONSTRAINT fk_pick_bin FOREIGN KEY (warehouse_id, bin_no) REFERENCES bin (warehouse_id, bin_no)
) ENGINE=InnoDB;
INSERT INTO warehouse VALUES (1, 'OSL', 'Oslo');
INSERT INTO bin VALUES ('OSL', 1, 1);
INSERT INTO pick (warehouse_id, bin_no) VALUES (1, 1);
