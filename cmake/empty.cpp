// Placeholder so that an area without sources yet still makes a library.
