CREATE TABLE customer (
  code CHAR(6) NOT NULL,
  id INT NOT NULL,
  name VARCHAR(60) NOT NULL DEFAULT '',
  credit DECIMAL(10,3) NOT NULL DEFAULT 0,
  serial BIGINT UNSIGNED NOT NULL AUTO_INCREMENT,
  PRIMARY KEY (id),
  UNIQUE KEY uq_code (code),
  UNIQUE KEY uq_serial (serial)
) ENGINE=InnoDB;
CREATE TABLE invoice (
  customer_id INT NOT NULL,
  seq INT NOT NULL,
  no INT NOT NULL,
  created DATETIME(3) NOT NULL DEFAULT CURRENT_TIMESTAMP(3),
  total DECIMAL(12,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (customer_id, seq),
  UNIQUE KEY uq_no (no),
  CONSTRAINT fk_inv_cust FOREIGN KEY (customer_id) REFERENCES customer (id)
) ENGINE=InnoDB;
CREATE TABLE line (
  invoice_no INT NOT NULL,
  pos INT NOT NULL,
  qty INT NOT NULL DEFAULT 1,
  PRIMARY KEY (invoice_no, pos),
  CONSTRAINT fk_line_inv FOREIGN KEY (invoice_no) REFERENCES invoice (no) ON DELETE CASCADE
) ENGINE=InnoDB;
INSERT INTO customer (code, id, name) VALUES ('C00001', 1, 'Ann');
INSERT INTO invoice (customer_id, seq, no) VALUES (1, 1, 100);
INSERT INTO line VALUES (100, 1, 3);
