CREATE TABLE invoice (
  tenant SMALLINT NOT NULL DEFAULT 1,
  id INT NOT NULL AUTO_INCREMENT,
  no VARCHAR(12) NOT NULL,
  PRIMARY KEY (tenant, id),
  KEY ix_id (id),
  UNIQUE KEY uq_no (tenant, no)
) ENGINE=InnoDB;
CREATE TABLE invoice_line (
  tenant SMALLINT NOT NULL DEFAULT 1,
  invoice_id INT NOT NULL,
  pos INT NOT NULL,
  amount DECIMAL(10,2),
  PRIMARY KEY (tenant, invoice_id, pos),
  CONSTRAINT fk_line_invoice FOREIGN KEY (tenant, invoice_id) REFERENCES invoice (tenant, id)
) ENGINE=InnoDB;
INSERT INTO invoice (tenant, no) VALUES (1, 'A-1');
INSERT INTO invoice_line VALUES (1, 1, 1, 10);
