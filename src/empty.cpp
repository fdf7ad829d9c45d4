// Stands in for a layer that has no module yet.
