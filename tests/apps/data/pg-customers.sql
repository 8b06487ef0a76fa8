-- The customers a velta run script edits on a PostgreSQL server.
CREATE TABLE customers (
  id serial PRIMARY KEY,
  first varchar(30) NOT NULL DEFAULT '',
  last varchar(30) NOT NULL DEFAULT '',
  addr1 varchar(60) NOT NULL DEFAULT '',
  addr2 varchar(60) NOT NULL DEFAULT '',
  city varchar(40) NOT NULL DEFAULT '',
  state varchar(2) NOT NULL DEFAULT '',
  zip varchar(10) NOT NULL DEFAULT '',
  qty integer NOT NULL DEFAULT 0
);
INSERT INTO customers (first, last, addr1, addr2, city, state, zip, qty) VALUES
  ('Ada', 'Whitfield', '12 Orchard Lane', 'Apartment 3', 'Springfield', 'IL', '62704', 3),
  ('Marcus', 'Delgado', '450 Harbor Road', '', 'Portland', 'OR', '97205', 12);
