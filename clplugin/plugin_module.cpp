// The Camera Link port plug-in.
