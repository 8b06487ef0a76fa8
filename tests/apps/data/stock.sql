CREATE TABLE items(
  id INTEGER PRIMARY KEY,
  name VARCHAR(20) NOT NULL,
  qty SMALLINT CHECK (qty <= 100),
  price REAL
);
INSERT INTO items VALUES (1, 'Bolts', 5, 2.5), (2, 'Nuts', 12, 0.25), (3, 'Washers', 9, 1.0);
