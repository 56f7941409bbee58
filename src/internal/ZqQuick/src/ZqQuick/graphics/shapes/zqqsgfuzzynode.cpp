#include "zqqsgfuzzynode.h"


ZqQSGFuzzyNode::ZqQSGFuzzyNode()
{
    _initGeometryNode(_fuzzyContourNode, true);
    prependChildNode(&_fuzzyContourNode);
}


ZqQSGFuzzyNode::~ZqQSGFuzzyNode() = default;


void ZqQSGFuzzyNode::setFuzzyContourIsBelowFill(bool below)
{
    if (_fuzzyContourIsBelowFill == below)
        return;
    _fuzzyContourIsBelowFill = below;
    removeChildNode(&_fuzzyContourNode);
    if (below)
        prependChildNode(&_fuzzyContourNode);
    else
        appendChildNode(&_fuzzyContourNode);
}
