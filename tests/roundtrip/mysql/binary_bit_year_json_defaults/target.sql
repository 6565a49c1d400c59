CREATE TABLE device (
  id INT NOT NULL PRIMARY KEY,
  flags BIT(4) NOT NULL DEFAULT b'0000',
  built YEAR NULL,
  seen DATETIME NULL,
  stamp TIMESTAMP NULL,
  serial BINARY(8) NOT NULL,
  token VARBINARY(16) NULL,
  config TEXT NULL,
  kind ENUM('phone','tablet','laptop') NOT NULL DEFAULT 'phone',
  caps SET('wifi','bt','nfc','lte') NOT NULL DEFAULT 'wifi'
);
