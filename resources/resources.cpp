// Anchor for the compiled-in resources (help pages) of the program.
namespace ostrel::resources {
int anchor = 0;
}
