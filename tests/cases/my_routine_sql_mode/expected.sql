/* Create Procedure... */
CREATE PROCEDURE `fresh`()
 BEGIN END;


/* Alter Procedure... */
/* Restore proc. body: fresh */
DROP PROCEDURE  IF EXISTS `fresh`;

SET @saved_sql_mode = @@sql_mode;

SET sql_mode = 'PIPES_AS_CONCAT';

CREATE PROCEDURE `fresh`()
SELECT joined('a', 'b');

SET sql_mode = @saved_sql_mode;


/* Alter exist trigger... */
DROP TRIGGER `t_bi`;

SET @saved_sql_mode = @@sql_mode;

SET sql_mode = 'PIPES_AS_CONCAT';

CREATE TRIGGER t_bi BEFORE INSERT ON t FOR EACH ROW SET NEW.b = NEW.b || '!';

SET sql_mode = @saved_sql_mode;

