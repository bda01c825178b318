// Returns the constant 1 and neither reads nor changes any state.
int kestro_placeholder() { return 1; }
