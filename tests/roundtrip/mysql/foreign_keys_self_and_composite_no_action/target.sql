CREATE TABLE category (
  id INT NOT NULL PRIMARY KEY,
  parent_id INT NULL,
  name VARCHAR(40) NOT NULL,
  CONSTRAINT fk_cat_parent FOREIGN KEY (parent_id) REFERENCES category (id) ON DELETE CASCADE
);
CREATE TABLE warehouse (
  region CHAR(2) NOT NULL,
  code SMALLINT NOT NULL,
  name VARCHAR(40),
  PRIMARY KEY (region, code)
);
CREATE TABLE stock (
  id INT NOT NULL PRIMARY KEY,
  region CHAR(2) NOT NULL,
  code SMALLINT NOT NULL,
  category_id INT NULL,
  qty INT NOT NULL,
  CONSTRAINT fk_stock_wh FOREIGN KEY (region, code) REFERENCES warehouse (region, code),
  CONSTRAINT fk_stock_cat FOREIGN KEY (category_id) REFERENCES category (id)
);
