/*
 * Defines one namespace-scope int, which starts at zero.
 */
#pragma once
namespace x {
int y;
}
