"X1" "Fine line" 0 0 0
"XYZ" "Identifier of three bytes rejects the whole file" 0 0 0
