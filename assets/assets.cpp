// Anchor for the pictures laid down as runs (compiled in beside it).
