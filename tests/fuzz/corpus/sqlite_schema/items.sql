items(
  id INTEGER PRIMARY KEY,
  name VARCHAR(20) NOT NULL,
  qty SMALLINT CHECK (qty <= 100),
  price REAL
)