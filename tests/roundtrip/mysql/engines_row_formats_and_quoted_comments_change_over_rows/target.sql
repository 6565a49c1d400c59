CREATE TABLE account (
  id INT NOT NULL PRIMARY KEY,
  owner VARCHAR(40) NOT NULL COMMENT 'who owns it',
  balance DECIMAL(12,2) NOT NULL DEFAULT 0
) ENGINE=InnoDB ROW_FORMAT=COMPACT COMMENT='accounts';
CREATE TABLE movement (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  account_id INT NOT NULL,
  amount DECIMAL(12,2) NOT NULL,
  memo VARCHAR(100) COMMENT 'free text',
  CONSTRAINT fk_mov_acc FOREIGN KEY (account_id) REFERENCES account (id)
) ENGINE=InnoDB;
CREATE TABLE audit (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  what VARCHAR(200)
) ENGINE=MyISAM COMMENT='plain';
CREATE TABLE cache (
  k VARCHAR(50) NOT NULL PRIMARY KEY,
  v TEXT
) ENGINE=Aria PAGE_CHECKSUM=1;
INSERT INTO account VALUES (1, 'Ann', 10.00), (2, 'Bo', 20.00);
INSERT INTO movement (account_id, amount, memo) VALUES (1, 5.00, 'it''s'), (2, -1.00, NULL);
INSERT INTO audit (what) VALUES ('start'), ('x\\y');
INSERT INTO cache VALUES ('a', 'b');
