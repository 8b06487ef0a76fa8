-- The customer list of the designer example: customer-form.txt binds a form to
-- it; make_database (tests/apps) makes customers.db from it.
CREATE TABLE customers (
  id INTEGER PRIMARY KEY,
  first_name VARCHAR(30),
  last_name VARCHAR(30),
  street VARCHAR(60),
  suite VARCHAR(60),
  city VARCHAR(30),
  state CHAR(2),
  zip CHAR(5),
  visits INTEGER NOT NULL DEFAULT 0
);
INSERT INTO customers (first_name, last_name, street, suite, city, state, zip, visits)
VALUES ('Grace', 'Hopper', '1 Navy Yard', 'Bldg 5', 'Arlington', 'VA', '22202', 3);
INSERT INTO customers (first_name, last_name, street, suite, city, state, zip, visits)
VALUES ('Alan', 'Kay', '3333 Coyote Hill Rd', '', 'Palo Alto', 'CA', '94304', 1);
CREATE TABLE orders (
  order_no INTEGER PRIMARY KEY,
  customer INTEGER REFERENCES customers(id),
  amount REAL
);
