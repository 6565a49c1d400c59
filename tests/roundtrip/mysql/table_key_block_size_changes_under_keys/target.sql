CREATE TABLE ledger (id INT NOT NULL PRIMARY KEY, account INT, KEY k_account (account))
  ENGINE=InnoDB ROW_FORMAT=COMPRESSED KEY_BLOCK_SIZE=8;
INSERT INTO ledger VALUES (1, 10), (2, 20);
CREATE TABLE ledger_archive (id INT NOT NULL PRIMARY KEY, account INT, KEY k_account (account)) ENGINE=InnoDB;
INSERT INTO ledger_archive VALUES (1, 10);
CREATE TABLE ledger_index (id INT NOT NULL, account INT, PRIMARY KEY (id), KEY k_account (account)) ENGINE=InnoDB;
INSERT INTO ledger_index VALUES (1, 10);
CREATE TABLE ledger_lookup (id INT NOT NULL, code CHAR(4) NOT NULL, PRIMARY KEY (id), KEY k_code (code)) ENGINE=MyISAM;
INSERT INTO ledger_lookup VALUES (1, 'AB');
