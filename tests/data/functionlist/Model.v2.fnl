"M1", "Measured value", 1, 0, 0
