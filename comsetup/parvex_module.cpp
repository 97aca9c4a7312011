// The COM port setup library.
