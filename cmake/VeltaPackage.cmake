# Install-tree CMake package and pkg-config files: filled in with the install rules.
