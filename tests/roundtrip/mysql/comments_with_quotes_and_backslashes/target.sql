CREATE TABLE cm (id INT NOT NULL PRIMARY KEY COMMENT 'a ''quoted'' id', path VARCHAR(100) COMMENT 'C:\\dir') COMMENT 'it''s';
