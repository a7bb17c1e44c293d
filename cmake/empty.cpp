// Placeholder so the game library exists before it has sources.
