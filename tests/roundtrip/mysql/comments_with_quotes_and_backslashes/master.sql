CREATE TABLE cm (id INT NOT NULL PRIMARY KEY COMMENT 'a "double" id\\', path VARCHAR(100) COMMENT 'C:\\dir\\new\nline', note CHAR(1) COMMENT '%_\t') COMMENT 'back\\slash ''and'' quote';
