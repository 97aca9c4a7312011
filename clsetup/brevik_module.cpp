// The Camera Link serial setup library.
