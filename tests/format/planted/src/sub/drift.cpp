// Returns the sum of two ints, which must fit an int.
int Drifted( int a,int b ) { return a+b; }
