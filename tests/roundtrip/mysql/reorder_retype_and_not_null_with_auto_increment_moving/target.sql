CREATE TABLE customer (
  id INT NOT NULL AUTO_INCREMENT,
  code CHAR(6) NOT NULL,
  name VARCHAR(40),
  credit DECIMAL(8,2),
  PRIMARY KEY (id),
  UNIQUE KEY uq_code (code)
) ENGINE=InnoDB;
CREATE TABLE invoice (
  no INT NOT NULL,
  customer_id INT NOT NULL,
  seq INT NOT NULL,
  total DECIMAL(10,2),
  created DATETIME,
  PRIMARY KEY (no),
  KEY ix_cust (customer_id),
  CONSTRAINT fk_inv_cust FOREIGN KEY (customer_id) REFERENCES customer (id)
) ENGINE=InnoDB;
CREATE TABLE line (
  invoice_no INT NOT NULL,
  pos SMALLINT NOT NULL,
  qty INT,
  PRIMARY KEY (invoice_no, pos),
  CONSTRAINT fk_line_inv FOREIGN KEY (invoice_no) REFERENCES invoice (no) ON DELETE CASCADE
) ENGINE=InnoDB;
INSERT INTO customer (code, name, credit) VALUES ('C00001', 'Ann', 10.5), ('C00002', NULL, NULL), ('C00003', 'Bo', 1234.56);
INSERT INTO invoice VALUES (100, 1, 1, 99.99, '2024-01-02 03:04:05'), (101, 1, 2, NULL, NULL), (102, 3, 1, 5.00, '2024-02-02 00:00:00');
INSERT INTO line VALUES (100, 1, 3), (100, 2, NULL), (102, 1, 7);
