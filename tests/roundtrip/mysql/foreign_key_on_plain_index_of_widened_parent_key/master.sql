CREATE TABLE dept (
  id INT NOT NULL,
  code VARCHAR(10) NOT NULL,
  region VARCHAR(10) NOT NULL DEFAULT 'eu',
  PRIMARY KEY (id, region),
  UNIQUE KEY uq_code (code, region),
  KEY ix_id (id)
) ENGINE=InnoDB;
CREATE TABLE staff (
  id INT NOT NULL,
  dept_code VARCHAR(10) NOT NULL,
  dept_region VARCHAR(10) NOT NULL DEFAULT 'eu',
  dept_id INT NOT NULL,
  PRIMARY KEY (id),
  KEY ix_dept_code (dept_code, dept_region),
  KEY ix_dept (dept_id),
  CONSTRAINT fk_staff_code FOREIGN KEY (dept_code, dept_region) REFERENCES dept (code, region),
  CONSTRAINT fk_staff_dept FOREIGN KEY (dept_id) REFERENCES dept (id)
) ENGINE=InnoDB;
