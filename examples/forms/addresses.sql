-- The address book the address controls bind to: make demo and the velta run
-- tests make addresses.db from it with make_database (tests/apps).
CREATE TABLE addresses (
  id INTEGER PRIMARY KEY,
  first VARCHAR(30),
  last VARCHAR(30),
  addr1 VARCHAR(60),
  addr2 VARCHAR(60),
  city VARCHAR(40),
  state CHAR(2),
  zip VARCHAR(10)
);
INSERT INTO addresses VALUES
  (1, 'Ada', 'Byron', '12 St James''s Square', '', 'Springfield', 'IL', '62701'),
  (2, 'Grace', 'Hopper', '1 Navy Yard', 'Building 7', 'Arlington', 'VA', '22202'),
  (3, 'Alan', 'Kay', '', '', '', '', '');
