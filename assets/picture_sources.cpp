// Anchor for the sources of the pictures, embedded as Qt resources for the
// tests and tools that read them (the resources are compiled in beside it).
