#include "AStar.h"

#include "Tambervale_FindObject.h"
#include "Tambervale_Grid.h"

struct AStar::Search {};

AStar::AStar() : grid(FindObject<Grid>("grid")) {}

AStar::AStar(const Grid* grid) : grid(grid) {}

AStar::~AStar() = default;

std::vector<AStarNode> AStar::FindPath(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
    lastExpansions = 0;
    return {};
}
