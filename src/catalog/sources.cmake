# Sources of src/catalog (none yet).
