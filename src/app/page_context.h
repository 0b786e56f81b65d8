#pragma once

class AppRouter;
class Container;

// What every page is built with: the process's providers and the router that shows it.
struct PageContext {
    Container& container;
    AppRouter& router;
};
