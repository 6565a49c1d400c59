CREATE TABLE category (
  id INT NOT NULL PRIMARY KEY,
  parent_id INT NULL,
  name VARCHAR(40) NOT NULL,
  CONSTRAINT fk_cat_parent FOREIGN KEY (parent_id) REFERENCES category (id) ON DELETE SET NULL ON UPDATE CASCADE
);
CREATE TABLE warehouse (
  region CHAR(3) NOT NULL,
  code INT NOT NULL,
  name VARCHAR(40),
  PRIMARY KEY (region, code)
);
CREATE TABLE stock (
  id INT NOT NULL PRIMARY KEY,
  region CHAR(3) NOT NULL,
  code INT NOT NULL,
  category_id INT NULL,
  qty INT NOT NULL,
  CONSTRAINT fk_stock_wh FOREIGN KEY (region, code) REFERENCES warehouse (region, code) ON UPDATE CASCADE ON DELETE RESTRICT,
  CONSTRAINT fk_stock_cat FOREIGN KEY (category_id) REFERENCES category (id) ON UPDATE CASCADE ON DELETE SET NULL
);
CREATE TABLE transfer (
  id INT NOT NULL PRIMARY KEY,
  from_region CHAR(3) NOT NULL, from_code INT NOT NULL,
  to_region CHAR(3) NOT NULL, to_code INT NOT NULL,
  prev_id INT NULL,
  CONSTRAINT fk_tr_from FOREIGN KEY (from_region, from_code) REFERENCES warehouse (region, code) ON UPDATE CASCADE,
  CONSTRAINT fk_tr_to FOREIGN KEY (to_region, to_code) REFERENCES warehouse (region, code) ON UPDATE CASCADE,
  CONSTRAINT fk_tr_prev FOREIGN KEY (prev_id) REFERENCES transfer (id) ON UPDATE NO ACTION ON DELETE NO ACTION
);
