CREATE TABLE art (
  id INT NOT NULL PRIMARY KEY,
  title VARCHAR(80),
  body TEXT,
  score INT,
  flag TINYINT,
  FULLTEXT KEY ft_art (title, body)
) ENGINE=InnoDB;
CREATE VIEW v_search AS
  SELECT DISTINCTROW id AS 'the id', title "heading", flag IS TRUE flagged, CURRENT_DATE today,
         MATCH (title, body) AGAINST ('+db -x' IN BOOLEAN MODE) AS relevance, 007 AS seven
  FROM art
  WHERE score = ANY (SELECT score FROM art WHERE flag IS NOT UNKNOWN)
    AND ROW(id, score) <> (0, 0)
    AND score <> ALL (SELECT -1)
    AND id > SOME (SELECT 0);
