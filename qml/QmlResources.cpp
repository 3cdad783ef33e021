// Anchors the QML resources in their library.
namespace ic_qml {
int Anchor() { return 0; }
}  // namespace ic_qml
