CREATE TABLE product (
  id INT NOT NULL PRIMARY KEY,
  sku VARCHAR(12) NOT NULL,
  ean BIGINT NOT NULL,
  UNIQUE KEY uq_ean (ean)
) ENGINE=InnoDB;
CREATE TABLE line (
  id INT NOT NULL PRIMARY KEY,
  product_ean BIGINT,
  KEY ix_ean (product_ean),
  CONSTRAINT fk_line_product FOREIGN KEY (product_ean) REFERENCES product (ean) ON UPDATE CASCADE
) ENGINE=InnoDB;
