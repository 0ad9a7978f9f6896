# Sources of src/admin (none yet).
