// A program that only carries the version block of the build's defaults, for
// tst_getversion2 to read.
int main()
{
    return 0;
}
