CREATE TABLE `straße` (`größe` INT PRIMARY KEY COMMENT 'it''s \\ a\nline', `名前` VARCHAR(20)) COMMENT='tab\tle ünï';
INSERT INTO `straße` VALUES (1,'x');
CREATE TABLE plain (id INT PRIMARY KEY COMMENT 'emoji', note TEXT COMMENT "dq \" inside") COMMENT 'a''b';
CREATE VIEW `vüe` AS SELECT `größe` FROM `straße`;
