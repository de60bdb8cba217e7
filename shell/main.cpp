// Entry point of the program. The shell's start-up sequence grows here.
int main()
{
    return 0;
}
