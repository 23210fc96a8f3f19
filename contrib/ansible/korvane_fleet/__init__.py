"""The controller's side of the fleet collection: the summary, its changes
since an older collection and the page that shows them."""
