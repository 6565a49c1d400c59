CREATE TABLE account (
  id INT NOT NULL PRIMARY KEY,
  owner VARCHAR(40) NOT NULL COMMENT 'who''s the "owner" \\ C:\\path',
  balance DECIMAL(12,2) NOT NULL DEFAULT 0 COMMENT 'in \'EUR\''
) ENGINE=InnoDB ROW_FORMAT=DYNAMIC COMMENT='accounts: it''s \\n not a newline';
CREATE TABLE movement (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  account_id INT NOT NULL,
  amount DECIMAL(12,2) NOT NULL,
  memo VARCHAR(100),
  KEY fk_mov_acc (account_id)
) ENGINE=Aria TRANSACTIONAL=1;
CREATE TABLE audit (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  what VARCHAR(200),
  account_id INT,
  CONSTRAINT fk_audit_acc FOREIGN KEY (account_id) REFERENCES account (id) ON DELETE SET NULL
) ENGINE=InnoDB ROW_FORMAT=DYNAMIC COMMENT='';
CREATE TABLE cache (
  k VARCHAR(50) NOT NULL PRIMARY KEY,
  v TEXT
) ENGINE=MyISAM CHECKSUM=1;
INSERT INTO account VALUES (1, 'Ann', 10.00);
INSERT INTO movement (account_id, amount) VALUES (1, 5.00);
INSERT INTO audit (what, account_id) VALUES ('start', 1);
