CREATE TABLE invoice (
  id INT NOT NULL AUTO_INCREMENT,
  tenant SMALLINT NOT NULL DEFAULT 1,
  no VARCHAR(12) NOT NULL,
  PRIMARY KEY (id),
  UNIQUE KEY uq_no (no)
) ENGINE=InnoDB;
CREATE TABLE invoice_line (
  invoice_id INT NOT NULL,
  pos INT NOT NULL,
  amount DECIMAL(10,2),
  PRIMARY KEY (invoice_id, pos),
  CONSTRAINT fk_line_invoice FOREIGN KEY (invoice_id) REFERENCES invoice (id)
) ENGINE=InnoDB;
INSERT INTO invoice (tenant, no) VALUES (1, 'A-1'), (1, 'A-2'), (1, 'B-1');
INSERT INTO invoice_line VALUES (1, 1, 10), (1, 2, 20), (3, 1, 5);
