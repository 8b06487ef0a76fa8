# Resource embedding: filled in with the resource compiler.
