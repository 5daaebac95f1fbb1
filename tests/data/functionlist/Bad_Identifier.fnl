"M1", "Measured value", 1, 0, 0
"M", "One-byte identifier", 1, 0, 0
