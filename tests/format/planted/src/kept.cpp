// A case table one row a line, which the formatter is told to leave.
// clang-format off
const int rows[][3] = {
    {1,  2,  3},
    {10, 20, 30},
};
// clang-format on

int Kept(int a, int b)
{
    return a + b;
}
