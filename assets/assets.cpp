// Anchor for the embedded pictures (the resources are compiled in beside it).
