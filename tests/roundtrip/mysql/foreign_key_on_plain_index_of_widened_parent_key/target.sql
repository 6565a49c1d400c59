CREATE TABLE dept (
  id INT NOT NULL,
  code VARCHAR(10) NOT NULL,
  region VARCHAR(10) NOT NULL DEFAULT 'eu',
  PRIMARY KEY (id),
  UNIQUE KEY uq_code (code)
) ENGINE=InnoDB;
CREATE TABLE staff (
  id INT NOT NULL,
  dept_code VARCHAR(10) NOT NULL,
  dept_id INT NOT NULL,
  boss INT,
  PRIMARY KEY (id),
  KEY ix_dept_code (dept_code),
  KEY ix_dept_boss (dept_id, boss),
  CONSTRAINT fk_staff_code FOREIGN KEY (dept_code) REFERENCES dept (code),
  CONSTRAINT fk_staff_dept FOREIGN KEY (dept_id) REFERENCES dept (id),
  CONSTRAINT chk_boss CHECK (boss IS NULL OR boss <> id)
) ENGINE=InnoDB;
INSERT INTO dept VALUES (1,'A','eu'),(2,'B','eu');
INSERT INTO staff VALUES (1,'A',1,NULL),(2,'B',2,1);
