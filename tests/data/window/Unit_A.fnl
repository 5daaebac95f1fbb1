; A small page for the window tests: four functions.
"A1", "Alpha", 1, 0, 0
"B1", "Bravo", 0, 1, 0

"C1", "Charlie", 0, 0, 1
"D1", "Delta", 1, 1, 1
