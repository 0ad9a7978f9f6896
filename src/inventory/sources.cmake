# Sources of src/inventory (none yet).
