; A model made up for the tests.

"M1", "Measured value", 1, 0, 0
"S1", "Set value, low word", \
; between the pieces
  1,1,0
