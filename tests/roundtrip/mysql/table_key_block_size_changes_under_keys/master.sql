-- A key takes the table's KEY_BLOCK_SIZE when the table is made or rebuilt
-- and keeps it when the table's changes; a primary key may ask for its own.
CREATE TABLE ledger (id INT NOT NULL PRIMARY KEY, account INT, KEY k_account (account)) ENGINE=InnoDB;
CREATE TABLE ledger_archive (id INT NOT NULL PRIMARY KEY, account INT, KEY k_account (account))
  ENGINE=InnoDB ROW_FORMAT=COMPRESSED KEY_BLOCK_SIZE=8;
CREATE TABLE ledger_index (id INT NOT NULL, account INT, PRIMARY KEY (id) KEY_BLOCK_SIZE=4, KEY k_account (account))
  ENGINE=InnoDB;
CREATE TABLE ledger_lookup (id INT NOT NULL, code CHAR(4) NOT NULL, PRIMARY KEY (id), KEY k_code (code))
  ENGINE=MyISAM KEY_BLOCK_SIZE=2;
