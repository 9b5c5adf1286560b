// Linked with every object of one layer and only the layers below it; see CMakeLists.txt.
int main() {
    return 0;
}
