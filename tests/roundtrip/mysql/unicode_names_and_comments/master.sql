CREATE TABLE `straße` (`größe` INT PRIMARY KEY COMMENT 'it''s \\ b\nline\r', `名前` VARCHAR(30) COMMENT '名前の列', `ÄÖÜ` INT) COMMENT='tab\tle ÜNÏ';
CREATE TABLE plain (id INT PRIMARY KEY COMMENT 'emoji è', note TEXT COMMENT "dq \" inside %_") COMMENT 'a\'b\\';
CREATE VIEW `vüe` AS SELECT `größe`, `ÄÖÜ` FROM `straße`;
