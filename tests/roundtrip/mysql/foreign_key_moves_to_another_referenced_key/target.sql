CREATE TABLE product (
  id INT NOT NULL PRIMARY KEY,
  sku VARCHAR(12) NOT NULL,
  ean INT NOT NULL,
  UNIQUE KEY uq_sku (sku)
) ENGINE=InnoDB;
CREATE TABLE line (
  id INT NOT NULL PRIMARY KEY,
  product_ean VARCHAR(12),
  KEY ix_ean (product_ean),
  CONSTRAINT fk_line_product FOREIGN KEY (product_ean) REFERENCES product (sku)
) ENGINE=InnoDB;
INSERT INTO product VALUES (1, '111', 111), (2, '222', 222);
INSERT INTO line VALUES (1, '111'), (2, NULL);
