// The window and headless front ends are wired here once they exist.
int main() { return 0; }
