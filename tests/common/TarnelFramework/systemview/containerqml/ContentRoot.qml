import Tarnel.SystemView 1.0

BaseInstanceViewContentRootItem {
}
